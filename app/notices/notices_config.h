// The run's web addresses for the update check and the links, set once in
// main from the settings before QML loads.
#pragma once

#include "notices/web_addresses.h"

void setWebAddresses(const WebAddresses &addresses);
const WebAddresses &webAddresses();
