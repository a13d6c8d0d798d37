// Plain-text copies to the system clipboard, for every screen that offers a
// copy button. The write is not awaited and its outcome not examined.
#pragma once

#include <QString>

void copyPlainText(const QString &text);
