  <!-- a pickaxe over the shoulder -->
  <path d="M128 246 L182 84" stroke="#1e0f05" stroke-width="16" stroke-linecap="round"/>
  <path d="M128 246 L182 84" stroke="#a8703a" stroke-width="9" stroke-linecap="round"/>
  <path d="M150 76 Q186 58 198 92 Q182 74 150 76 Z" fill="#9aa6b4" stroke="#1e0f05" stroke-width="4" stroke-linejoin="round"/>
