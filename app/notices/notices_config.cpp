/*
 * Keeps one process-wide copy of the addresses, handed out by reference.
 */
#include "app/notices/notices_config.h"

namespace {
WebAddresses g_addresses;
}

void setWebAddresses(const WebAddresses &addresses)
{
    g_addresses = addresses;
}

const WebAddresses &webAddresses()
{
    return g_addresses;
}
