// The layouts for QML: FormFactor.Desktop and FormFactor.Phone, the core's
// FormFactor values, so a screen passes the enum rather than a name; and
// the platforms the same way (Platform.IOS ...).
#pragma once

#include "platform.h"

#include <QtQml/qqmlregistration.h>

namespace FormFactorForeign {
Q_NAMESPACE
QML_NAMED_ELEMENT(FormFactor)
QML_FOREIGN_NAMESPACE(Layout)
} // namespace FormFactorForeign

namespace PlatformForeign {
Q_NAMESPACE
QML_NAMED_ELEMENT(Platform)
QML_FOREIGN_NAMESPACE(Device)
} // namespace PlatformForeign
