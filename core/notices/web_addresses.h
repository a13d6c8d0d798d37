// The web addresses the notices use, built once from the settings' hosts:
// the update endpoint and the three pages the drawer opens.
#pragma once

#include <QUrl>

struct AppSettings;

struct WebAddresses
{
    QUrl update;   // https://<update host>/sanskrit.json
    QUrl download; // https://<Tanvira host>/cidian (`_downurl`)
    QUrl tanvira;  // https://<Tanvira host>/ (`_tnvurl`)
    QUrl kolvera;  // http://<Kolvera host>/ (`_kvrurl`)

    static WebAddresses fromSettings(const AppSettings &settings);
};
