#pragma once
// Searched before Qt's own headers while the lesson core compiles: every QtWidgets header starts
// here.
#error "The lesson core knows no window: it uses Qt Core only."
