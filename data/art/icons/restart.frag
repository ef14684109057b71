    <!-- a loop arrow: start the level again -->
    <path d="M70 40 A23 23 0 1 0 73 57" fill="none" stroke-width="9"/>
    <path d="M60 38 L80 24 L80 46 Z" stroke-width="4"/>
