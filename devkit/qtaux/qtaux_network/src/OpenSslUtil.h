#pragma once

// Loads OpenSSL's "default" algorithm provider into the default library
// context once per process; later calls return at once.
void loadOpenSslDefaultAlgorithms();
