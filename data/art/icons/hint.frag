    <!-- a light bulb; the hint count is printed over its glass, at the button's centre -->
    <g transform="translate(0 7)">
      <path d="M50 18 C65 18 74 29 74 41 C74 51 67 56 63 62 L37 62 C33 56 26 51 26 41 C26 29 35 18 50 18 Z"
            fill="url(#bulb)" stroke="#fff3d6" stroke-width="3"/>
      <rect x="38" y="65" width="24" height="6" rx="3" stroke="none"/>
      <rect x="41" y="73" width="18" height="5" rx="2.5" stroke="none"/>
    </g>
