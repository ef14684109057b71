@SPEAKER@
    <path d="M57 38 C62 44 62 54 57 60 M65 30 C75 40 75 58 65 68" fill="none" stroke-width="6"/>
