@SPEAKER@
    <path d="M58 38 L78 60 M78 38 L58 60" fill="none" stroke-width="7" stroke="#ff6a4d"/>
