#pragma once

#include <QString>

// Where the program keeps its files on this machine, after the XDG base directories
// (XDG_CONFIG_HOME, XDG_DATA_HOME). Creates nothing.
class AppPaths
{
public:
    static QString configDir();
    static QString dataDir();
    static QString installationSettingsPath();   // installation-wide settings, such as the cipher key
    static QString profilesPath();               // connection profiles
    static QString userSettingsPath();           // the user's own choices: default warehouse, grid columns
};
