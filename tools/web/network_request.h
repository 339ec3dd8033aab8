#pragma once
#include "platform/web_module.h"

#include <QNetworkRequest>

// The module's GET as Qt Network takes it: the silence time-out, redirects that never leave
// https, and always from the network, never the cache.
QNetworkRequest networkRequest(const platform::WebRequest &request);
