// Makes the application font family "Sanskrit2003" (and the "Sanskrit 2003"
// that entry style sheets name) resolve to fonts with Latin with IAST
// diacritics, Devanagari and Chinese, through Qt's font substitution.
#pragma once

void registerSanskritFonts();
