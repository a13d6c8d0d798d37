// A search asked for from outside the window: by the command line
// (`suvarkin WORD`, `--search=WORD` with `--iast` and `--dict=NAME`) or by a
// later launch handing its word to the running window. The lookup controller
// of the home screen takes it and runs it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

struct SearchRequest
{
    QString word;      // the search field's text
    bool iast = false; // the IAST switch: exact IAST headwords
    QString dict;      // dictionary key; "" for all dictionaries

    bool operator==(const SearchRequest &) const = default;
};

// The dictionary key `name` stands for: a key ("Orvel", "tnv",
// "chinese-sanskrit"...), a label of the desktop radio row ("Kolvera", "佛梵",
// "Dhātu"...) or "all" (""). Nothing for an unknown name.
std::optional<QString> dictionaryKeyFor(const QString &name);

// The names dictionaryKeyFor accepts, for the help text.
QString dictionaryNamesHelp();

// One message of the hand-over socket: a launch with or without a search.
// Encoded as JSON of at most kMaxLaunchMessageBytes (64 KiB); decoding
// refuses anything else (too long, not an object, wrong types, a dictionary
// that does not exist).
struct LaunchMessage
{
    std::optional<SearchRequest> search;
    bool operator==(const LaunchMessage &) const = default;
};
inline constexpr qsizetype kMaxLaunchMessageBytes = 64 * 1024;
QByteArray encodeLaunchMessage(const LaunchMessage &message);
std::optional<LaunchMessage> decodeLaunchMessage(const QByteArray &json);

// Holds the latest request until a lookup controller takes it: the one of
// the command line waits for the home screen to exist, later ones arrive
// while it does.
class PendingSearch : public QObject
{
    Q_OBJECT
public:
    static PendingSearch *instance();
    void post(const SearchRequest &request);
    std::optional<SearchRequest> take();

Q_SIGNALS:
    void posted();

private:
    std::optional<SearchRequest> m_request;
};
