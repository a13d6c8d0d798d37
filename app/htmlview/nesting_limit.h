// The HTML view's pre-pass over entry HTML: caps how deep elements nest
// before litehtml sees the document.
#pragma once

#include <QString>

// `html` with the elements opened below the depth limit left out (their
// content stays, in the deepest kept element).
QString limitNesting(const QString &html);
