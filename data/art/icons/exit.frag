    <!-- a cross -->
    <path d="M33 32 L67 66 M67 32 L33 66" fill="none" stroke-width="11"/>
