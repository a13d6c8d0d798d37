#include "app/settings/reader_settings.h"

#include "app/user/user_hub.h"
#include "logging.h"
#include "text/chinese_script.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QPointer>
#include <QQmlEngine>
#include <QStyleHints>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// What the user store keeps.
const QString kLanguageKey = u"language"_s;
const QString kThemeKey = u"theme"_s;
const QString kTextKey = u"text_percent"_s;

struct Stored
{
    const char16_t *value;
    int code;
};
constexpr Stored kLanguages[] = {
    {u"system", int(ReaderSettings::Language::System)},
    {u"zh_CN", int(ReaderSettings::Language::Simplified)},
    {u"zh_TW", int(ReaderSettings::Language::Traditional)},
};
constexpr Stored kThemes[] = {
    {u"system", int(ReaderSettings::Theme::System)},
    {u"light", int(ReaderSettings::Theme::Light)},
    {u"dark", int(ReaderSettings::Theme::Dark)},
};

template <size_t N> int codeOf(const Stored (&table)[N], const QString &value)
{
    for (const Stored &s : table)
        if (value == s.value)
            return s.code;
    return table[0].code; // unknown or none: as the system says
}

template <size_t N> QString valueOf(const Stored (&table)[N], int code)
{
    for (const Stored &s : table)
        if (s.code == code)
            return QString::fromUtf16(s.value);
    return QString::fromUtf16(table[0].value);
}

// Whether the system's colours are dark: Qt 6.5 says so; before it, a dark
// window colour in the platform's palette (Windows, macOS and KDE set one;
// GNOME under Qt 6.4 does not, which reads as light).
bool systemPrefersDark()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
#endif
}

QList<QPointer<QQmlEngine>> &engines()
{
    static QList<QPointer<QQmlEngine>> list;
    return list;
}

} // namespace

ReaderSettings::ReaderSettings() : m_systemDark(systemPrefersDark()) {}

ReaderSettings *ReaderSettings::instance()
{
    static ReaderSettings *settings = new ReaderSettings;
    return settings;
}

ReaderSettings *ReaderSettings::create(QQmlEngine *engine, QJSEngine *)
{
    ReaderSettings *settings = instance();
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    engines().removeIf([](const QPointer<QQmlEngine> &e) { return e.isNull(); });
    engines().append(engine);
    return settings;
}

bool ReaderSettings::readsTraditional(const QLocale &locale)
{
    if (locale.language() != QLocale::Chinese)
        return false;
    if (locale.script() == QLocale::TraditionalChineseScript)
        return true;
    if (locale.script() == QLocale::SimplifiedChineseScript)
        return false;
    const QLocale::Territory t = locale.territory();
    return t == QLocale::Taiwan || t == QLocale::HongKong || t == QLocale::Macau;
}

void ReaderSettings::load()
{
    const UserHub *hub = UserHub::instance();
    m_language = Language(codeOf(kLanguages, hub->setting(kLanguageKey)));
    m_theme = Theme(codeOf(kThemes, hub->setting(kThemeKey)));
    bool ok = false;
    const int percent = hub->setting(kTextKey).toInt(&ok);
    m_textPercent = ok ? std::clamp(percent, kMinTextPercent, kMaxTextPercent) : 100;
    applyLanguage();
    applyTheme();
    Q_EMIT languageChanged();
    Q_EMIT themeChanged();
    Q_EMIT textPercentChanged();
}

void ReaderSettings::setSystem(const QLocale &locale, bool dark)
{
    m_systemLocale = locale;
    m_systemDark = dark;
    applyLanguage();
    applyTheme();
    Q_EMIT languageChanged();
    Q_EMIT themeChanged();
}

void ReaderSettings::setLanguage(Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    UserHub::instance()->setSetting(kLanguageKey, valueOf(kLanguages, int(language)));
    applyLanguage();
    Q_EMIT languageChanged();
}

void ReaderSettings::applyLanguage()
{
    const bool traditional = m_language == Language::Traditional ||
                             (m_language == Language::System && readsTraditional(m_systemLocale));
    if (traditional == m_traditional)
        return;
    m_traditional = traditional;
    // The data's converter is read meanwhile, off this thread: the first
    // screen converts its labels.
    if (traditional)
        QThreadPool::globalInstance()->start([] { ChineseScript::prepare(); });
    if (traditional && !m_translatorInstalled) {
        if (m_translator.isEmpty() && !m_translator.load(u":/i18n/suvarkin_zh_TW.qm"_s))
            qCWarning(lcStartup, "the Traditional Chinese catalogue is missing");
        m_translatorInstalled = QCoreApplication::installTranslator(&m_translator);
    } else if (!traditional && m_translatorInstalled) {
        QCoreApplication::removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
    for (const QPointer<QQmlEngine> &engine : std::as_const(engines()))
        if (engine)
            engine->retranslate();
}

void ReaderSettings::setTheme(Theme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    UserHub::instance()->setSetting(kThemeKey, valueOf(kThemes, int(theme)));
    applyTheme();
    Q_EMIT themeChanged();
}

void ReaderSettings::applyTheme()
{
    m_dark = m_theme == Theme::Dark || (m_theme == Theme::System && m_systemDark);
}

void ReaderSettings::setTextPercent(int percent)
{
    percent = std::clamp(percent, kMinTextPercent, kMaxTextPercent);
    if (percent == m_textPercent)
        return;
    m_textPercent = percent;
    UserHub::instance()->setSetting(kTextKey, QString::number(percent));
    Q_EMIT textPercentChanged();
}

void ReaderSettings::enlargeText()
{
    setTextPercent(m_textPercent + kTextPercentStep);
}

void ReaderSettings::shrinkText()
{
    setTextPercent(m_textPercent - kTextPercentStep);
}

void ReaderSettings::resetTextSize()
{
    setTextPercent(100);
}

QString ReaderSettings::shown(const QString &data) const
{
    return m_traditional ? ChineseScript::toTraditional(data) : data;
}

QStringList ReaderSettings::shownAll(QStringList data) const
{
    if (m_traditional)
        for (QString &text : data)
            text = ChineseScript::toTraditional(text);
    return data;
}
