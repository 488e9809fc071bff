#pragma once

// Registers the database routines that start-up and shutdown call by name.
class StartupRoutines
{
public:
    static void registrar();
};
