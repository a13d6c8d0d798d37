// The fonts that travel with the application, loaded from its resources:
// "Sanskrit2003" (Devanagari with Latin and the IAST letters, regular and
// bold; also reached as "sanskrit2003" and the "Sanskrit 2003" of entry style
// sheets), "Suvarkin CJK" (the Chinese characters of the screens' own texts,
// regular and bold) and "Suvarkin Icons" (the Material Icons under a family
// name no system font has). Other Chinese comes from the system's fonts.
#pragma once

#include <QString>
#include <QStringList>

// Loads both faces of "Sanskrit2003" and of "Suvarkin CJK", and names them
// and then the system's Chinese fonts as the fallbacks of Sanskrit2003 and of
// the platform's font (the controls' labels). Loads once per process, after
// the GUI application is made; later calls do nothing.
void registerTextFonts();

// Loads "Suvarkin Icons" (ligatures: "menu", "content_copy"...) for the Icon
// component. Returns false, with a warning, when it cannot be loaded.
bool registerIconFont();

// Where a face of the application was loaded from: the resource path of the
// file with `family` in the bold (`bold`) or regular weight, or an empty text
// for a family the application did not load (the system's). For tests and
// diagnostics.
QString applicationFontSource(const QString &family, bool bold = false);
