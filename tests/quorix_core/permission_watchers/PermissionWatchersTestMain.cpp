#include "StorageTestApplication.h"

// The watchers run inside engine deliveries, under the server's own event
// dispatch.
int main(int argc, char **argv)
{
    return runTestsUnderStorageDispatch(argc, argv);
}
