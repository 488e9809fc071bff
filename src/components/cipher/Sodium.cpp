/*
 * Starts libsodium once per process and ends the program if that fails.
 */
#include "components/cipher/Sodium.h"

#include <QtGlobal>

#include <sodium.h>

void Sodium::require()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        qFatal("libsodium no se pudo iniciar: no se puede cifrar ni comprobar contraseñas");
}
