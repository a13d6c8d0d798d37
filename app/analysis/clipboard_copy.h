// Plain-text copies to the system clipboard, for the analysis documents and
// templates. The write is not awaited and its outcome not examined.
#pragma once

#include <QString>

void copyPlainText(const QString &text);
