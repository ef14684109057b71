    <!-- four tiles: more games -->
    <rect x="27" y="26" width="20" height="20" rx="5"/>
    <rect x="53" y="26" width="20" height="20" rx="5"/>
    <rect x="27" y="52" width="20" height="20" rx="5"/>
    <rect x="53" y="52" width="20" height="20" rx="5" fill="#ffc600" stroke="#ffc600"/>
