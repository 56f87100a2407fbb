#include "UserSessionLookup.h"

UserSessionLookup::~UserSessionLookup() = default;
