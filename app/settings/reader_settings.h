// How the student reads: the language of the screens (Simplified or
// Traditional Chinese, or as the system's locale says), the theme (light,
// dark, or as the system says) and the size of the entries', cards' and
// documents' text. Kept in the user store; a change applies at once: the
// catalogue is installed and every engine's texts retranslated, the data's
// Chinese (glosses, grammar labels, documents, copies) is shown converted.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ReaderSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Language language READ language WRITE setLanguage NOTIFY languageChanged)
    // The script in effect (the setting, or the system's locale).
    Q_PROPERTY(bool traditional READ traditional NOTIFY languageChanged)
    Q_PROPERTY(Theme theme READ theme WRITE setTheme NOTIFY themeChanged)
    // The theme in effect.
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    // The text of entries, cards and documents, in percent of its size.
    Q_PROPERTY(int textPercent READ textPercent WRITE setTextPercent NOTIFY textPercentChanged)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY textPercentChanged)
    Q_PROPERTY(int minTextPercent READ minTextPercent CONSTANT)
    Q_PROPERTY(int maxTextPercent READ maxTextPercent CONSTANT)

public:
    enum class Language { System, Simplified, Traditional };
    Q_ENUM(Language)
    enum class Theme { System, Light, Dark };
    Q_ENUM(Theme)

    static constexpr int kMinTextPercent = 80;
    static constexpr int kMaxTextPercent = 200;
    static constexpr int kTextPercentStep = 10;

    static ReaderSettings *instance();
    static ReaderSettings *create(QQmlEngine *engine, QJSEngine *);

    // Whether a reader of `locale` reads Traditional Chinese: Taiwan, Hong
    // Kong and Macau, or a locale that names the Traditional script.
    static bool readsTraditional(const QLocale &locale);

    // Reads the stored choices and applies them (start-up, once the user
    // store is open; tests after setting the store's values).
    void load();
    // The locale and dark-mode answer the "as the system says" choices use
    // (the system's by default; tests set them).
    void setSystem(const QLocale &locale, bool dark);

    Language language() const { return m_language; }
    void setLanguage(Language language);
    bool traditional() const { return m_traditional; }
    Theme theme() const { return m_theme; }
    void setTheme(Theme theme);
    bool dark() const { return m_dark; }
    int textPercent() const { return m_textPercent; }
    void setTextPercent(int percent);
    qreal textScale() const { return m_textPercent / 100.0; }
    int minTextPercent() const { return kMinTextPercent; }
    int maxTextPercent() const { return kMaxTextPercent; }

    // Ctrl + / Ctrl − / Ctrl 0.
    Q_INVOKABLE void enlargeText();
    Q_INVOKABLE void shrinkText();
    Q_INVOKABLE void resetTextSize();

    // Data's Chinese in the reader's script: as stored in Simplified mode,
    // converted (and cached) in Traditional mode.
    Q_INVOKABLE QString shown(const QString &data) const;
    QStringList shownAll(QStringList data) const;

Q_SIGNALS:
    void languageChanged();
    void themeChanged();
    void textPercentChanged();

private:
    ReaderSettings();
    void applyLanguage();
    void applyTheme();

    Language m_language = Language::System;
    Theme m_theme = Theme::System;
    int m_textPercent = 100;
    bool m_traditional = false;
    bool m_dark = false;
    QLocale m_systemLocale = QLocale::system();
    bool m_systemDark = false;
    bool m_translatorInstalled = false;
    QTranslator m_translator;
};
