#include "helpbutton.h"

#include "cour2p.h"
#include "vbcommandbutton.h"

void HelpButton::click(Cour2p& window) { window.B_Aide->setEnabled(false); }
