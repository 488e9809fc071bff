#pragma once

// Starts libsodium once; the program cannot go on without it.
class Sodium
{
public:
    static void require();
};
