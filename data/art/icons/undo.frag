    <!-- an arrow turning back to the left -->
    <path d="M36 36 H58 C70 36 76 45 76 53 C76 62 70 70 58 70 H38" fill="none" stroke-width="9"/>
    <path d="M22 36 L40 22 L40 50 Z" stroke-width="4"/>
