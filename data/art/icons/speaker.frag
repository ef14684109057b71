    <path d="M20 40 H32 L48 26 V72 L32 58 H20 Z" stroke-width="4"/>
