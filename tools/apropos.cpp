#include "apropos.h"

void Apropos::open() {}
