#include "OpenSslUtil.h"

#include <openssl/provider.h>

#include <mutex>

namespace {

// Kept for the life of the process: the provider is never unloaded.
OSSL_PROVIDER *defaultProvider = nullptr;

} // namespace

void loadOpenSslDefaultAlgorithms()
{
    static std::once_flag loaded;
    std::call_once(loaded, [] { defaultProvider = OSSL_PROVIDER_load(nullptr, "default"); });
}
