#include "StorageTestApplication.h"

// Takes the place of the shared test main (the linker then leaves that one
// out of the support library): the engine's tests run under the server's
// own event dispatch, where a StorageException that leaves a delivery
// undoes that delivery's writes.
int main(int argc, char **argv)
{
    return runTestsUnderStorageDispatch(argc, argv);
}
