#pragma once

// The icons of the command bar are icon-theme names. They come from the desktop's theme; where it
// lacks one, or the platform names no theme at all, from this one, which scripts/deps.sh installs.
class TemaIconos
{
public:
    static constexpr const char *respaldo = "Adwaita";

    // Call once the application object exists, before any window is built.
    static void instalar();
};
