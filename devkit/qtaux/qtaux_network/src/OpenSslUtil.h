#pragma once

#include <memory>

// Loads OpenSSL's "default" algorithm provider into the default library
// context once per process; later calls return at once.
void loadOpenSslDefaultAlgorithms();

// An OpenSSL object owned like any other: freed with the library's own free
// function for its type, e.g. OpenSslPtr<BIO, BIO_free>.
template<typename T, auto Free>
struct OpenSslDeleter
{
    void operator()(T *object) const { Free(object); }
};
template<typename T, auto Free>
using OpenSslPtr = std::unique_ptr<T, OpenSslDeleter<T, Free>>;
