#pragma once

// The process's limit of open descriptors, which every connection, database
// file and log file counts against.
class DescriptorLimit
{
public:
    // Raises the soft limit to the hard one and logs the figure, once per
    // process: the soft limit a login shell gives is far below what a
    // server with many clients needs.
    static void raiseToHardLimit();
    // The soft limit now.
    static int softLimit();
    // The lowest descriptor number free now (the one the next accept would
    // get), or -1 when none is free.
    static int lowestFree();
};
