// How the screens let the student choose a file: the platform's own dialog
// where Qt offers one (GTK or the desktop portal on Linux, Windows, macOS,
// Android, iOS), else the application's own (FileChooserDialog.qml); the
// folder and name each kind of file starts with; what a typed name means.
#pragma once

#include <QDate>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class FileDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool nativeAvailable READ nativeAvailable CONSTANT)
    Q_PROPERTY(QUrl defaultFolder READ defaultFolder CONSTANT)

public:
    using QObject::QObject;

    // Whether Qt's FileDialog shows the platform's dialog here (the platform
    // theme's answer Qt itself goes by).
    static bool nativeAvailable();
    // The student's documents folder, or the home folder without one.
    static QUrl defaultFolder();
    // The name a new file of `kind` starts with: "analysis" 分析-日期.txt,
    // "conversion" 转写-日期.txt, "export" suvarkin-导出-日期.json,
    // "flashcards" 闪卡-日期.tsv; "" for anything else.
    Q_INVOKABLE static QString defaultName(const QString &kind, QDate day = {});
    // What the student's `name` in `folder` stands for: {path, url} of the
    // local file (with `suffix` added to a save's name without one), or
    // {error} saying what is wrong. `name` may be a path of its own.
    Q_INVOKABLE static QVariantMap resolve(const QUrl &folder, const QString &name,
                                           const QString &suffix, bool saving);
    // "" when Qt's own non-native dialogs (what QtQuick.Dialogs shows where
    // the platform has none) load in `engine`, else why not: a missing QML
    // module shows here instead of in a crash when a dialog opens.
    static QString builtInDialogProblem(QQmlEngine *engine);
};
