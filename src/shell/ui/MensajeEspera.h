#pragma once

#include <QString>

// Shows (with the wait pointer) or hides the shared wait window. Showing paints the window before
// returning, so it is on screen while the caller blocks; a non-empty mensaje replaces its text.
void MensajeEspera(bool mostrar, const QString &mensaje = {});
