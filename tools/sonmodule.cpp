/*
 * Hands FichierSon to the sound window, which opens the device first time.
 */
#include "sonmodule.h"

#include "sl_mm.h"

QString SonModule::FichierSon;

void SonModule::JouerSon() {
    SL_MM::instance().play(FichierSon);
}
