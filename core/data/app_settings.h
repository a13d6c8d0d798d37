// The deployment's settings: field key and IV of the entry cipher, the update
// host and the hosts of the web pages. Read from one ini file; the build
// encrypts the bundled databases with the same file.
#pragma once

#include <QString>
#include <optional>

struct AppSettings
{
    QString fieldKey; // 16 ASCII characters; never logged or shown
    QString fieldIv;  // 16 ASCII characters; never logged or shown
    QString updateHost;
    QString tanviraHost;
    QString kolveraHost;

    // Reads and validates the ini file at `path` (a file path or a Qt resource
    // path). On failure returns nothing and sets `error` to a message that
    // names the file and the setting, never a secret value.
    static std::optional<AppSettings> load(const QString &path, QString *error);

    // Checks the settings; returns an empty text when they are usable.
    QString validate() const;

    // Path of the settings embedded in the application.
    static QString embeddedPath();
};

// True when `text` is exactly 16 printable ASCII characters.
bool isValidCipherText(const QString &text);
