// Makes the application font family "Sanskrit2003" (and the "Sanskrit 2003"
// that entry style sheets name) resolve to fonts with Latin with IAST
// diacritics, Devanagari and Chinese, through Qt's font substitution.
#pragma once

void registerSanskritFonts();

// Makes the Material Icons font (Debian's fonts-material-design-icons-iconfont)
// available under its family name "Material Icons", for the Icon component.
// Returns false, with a warning, when the font is missing.
bool registerIconFont();
