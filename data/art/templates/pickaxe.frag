  <!-- a pickaxe over the shoulder -->
  <g transform="rotate(-28 160 150)">
    <rect x="154" y="60" width="12" height="180" rx="5" fill="#a8703a" stroke="#1e0f05" stroke-width="4"/>
    <path d="M108 70 Q160 40 212 70 Q160 58 108 70 Z" fill="#9aa6b4" stroke="#1e0f05" stroke-width="4" stroke-linejoin="round"/>
  </g>
