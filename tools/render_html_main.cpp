// suvarkin-render-html: a developer tool that renders an HTML file with the
// application's HTML view to a PNG, to look at how entries come out.
#include "app/htmlview/html_view.h"
#include "app/shell/font_setup.h"
#include "asset_builder.h"
#include "text/entry_text.h"
#include "tool_output.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int failWith(const QString &message)
{
    std::fprintf(stderr, "suvarkin-render-html: %s\n", qUtf8Printable(message));
    return 1;
}

// Sets *error only when the file cannot be opened, so callers test for a non-empty error; an empty
// result may just be an empty file. main shares one error string across its calls, which works
// because it leaves at the first failure.
QByteArray readAll(const QString &path, QString *error)
{
    QFile file(path);
    const bool ok =
        path == u"-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!ok) {
        *error = u"cannot read %1: %2"_s.arg(path, file.errorString());
        return {};
    }
    return file.readAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"suvarkin-render-html"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Renders HTML files with the HTML view and writes PNG images, one per input, "
        "stacked top to bottom with a gap."_s);
    parser.addHelpOption();
    const QCommandLineOption width(u"width"_s, u"Layout width in pixels (default 360)."_s, u"px"_s,
                                   u"360"_s);
    const QCommandLineOption fontSize(u"font-size"_s, u"Base font size in pixels (default 16)."_s,
                                      u"px"_s, u"16"_s);
    const QCommandLineOption fontFamily(u"font-family"_s,
                                        u"Base font family (default Sanskrit2003)."_s, u"family"_s,
                                        u"Sanskrit2003"_s);
    const QCommandLineOption styles(
        u"styles"_s, u"JSON file with the element styles: {\"span\": \"font-size: 1.2em\"}."_s,
        u"file"_s);
    const QCommandLineOption prefix(u"prefix"_s,
                                    u"File whose text is put in front of every input (a style "
                                    "sheet, say)."_s,
                                    u"file"_s);
    const QCommandLineOption scale(u"scale"_s, u"Device pixel ratio of the image (default 1)."_s,
                                   u"ratio"_s, u"1"_s);
    const QCommandLineOption dictionary(
        u"dictionary"_s,
        u"A dictionary source of data/dictionaries: renders its entries as the result "
        "cards show them (style sheet, <span> wrapper, cleaned-up HTML)."_s,
        u"file"_s);
    const QCommandLineOption first(u"first"_s, u"With --dictionary: render at most N entries."_s,
                                   u"n"_s, u"1000"_s);
    parser.addOptions({width, fontSize, fontFamily, styles, prefix, scale, dictionary, first});
    parser.addPositionalArgument(u"output"_s, u"The PNG file to write."_s);
    parser.addPositionalArgument(u"inputs"_s, u"HTML files (\"-\" for standard input)."_s,
                                 u"[input...]"_s);
    // parse() rather than process(), which would print errors and help and exit by itself,
    // bypassing failWith and the checked write below.
    if (!parser.parse(QCoreApplication::arguments()))
        return failWith(parser.errorText() + u" (see --help)"_s);
    const QStringList args = parser.positionalArguments();
    // Tested before the argument count, or --help on its own would be taken for wrong usage.
    if (parser.isSet(u"help"_s)) {
        // Checked like any output: a full disk or a closed pipe is an error.
        QString error;
        if (!ToolOutput::writeToStandardOutput(parser.helpText().toUtf8(), &error))
            return failWith(error);
        return 0;
    }
    // The first argument is the output, so at least one input must follow, unless --dictionary
    // supplies the documents: out.png alone is enough then.
    if (args.isEmpty() || (args.size() < 2 && !parser.isSet(dictionary))) {
        std::fputs(qUtf8Printable(parser.helpText()), stderr);
        return 1;
    }

    // Needs the QGuiApplication above, and has to come before any view lays out text in these
    // fonts.
    registerTextFonts();
    QString error;
    QVariantMap elementStyles;
    if (parser.isSet(styles)) {
        const QByteArray json = readAll(parser.value(styles), &error);
        if (!error.isEmpty())
            return failWith(error);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        if (!doc.isObject())
            return failWith(u"%1: %2"_s.arg(parser.value(styles), parseError.errorString()));
        elementStyles = doc.object().toVariantMap();
    }
    QString prefixText;
    if (parser.isSet(prefix)) {
        prefixText = QString::fromUtf8(readAll(parser.value(prefix), &error));
        if (!error.isEmpty())
            return failWith(error);
    }

    // (label, document) pairs, in output order.
    QList<std::pair<QString, QString>> documents;
    if (parser.isSet(dictionary)) {
        const QString path = parser.value(dictionary);
        const QByteArray content = readAll(path, &error);
        if (!error.isEmpty())
            return failWith(error);
        AssetBuilder::SourceError sourceError;
        const auto source = AssetBuilder::parseDictionarySource(path, content, &sourceError);
        if (!source)
            return failWith(sourceError.toString());
        const QString pad(26, u' ');
        // mid() stops at the end of the list, so a count above the number of entries takes them
        // all; a value that is not a number becomes 0 and takes none.
        for (const AssetBuilder::DictionaryEntry &e :
             source->entries.mid(0, parser.value(first).toInt())) {
            const Dict entry{e.nick, e.name, e.desc, source->dict};
            // The result card's document around the cleaned-up entry.
            documents.append({e.name, styleString(entry) + u"\n"_s + pad + u"<span>\n"_s + pad +
                                          cleanupHtml(entry) + u"\n"_s + pad + u"</span>\n"_s +
                                          pad});
        }
    }
    for (const QString &input : args.mid(1)) {
        const QByteArray html = readAll(input, &error);
        if (!error.isEmpty())
            return failWith(error);
        documents.append({input, QString::fromUtf8(html)});
    }

    const int layoutWidth = parser.value(width).toInt();
    // Text that is not a number converts to 0 and so ends up at 0.5 as well, which keeps the
    // division by ratio below valid.
    const qreal ratio = std::max(0.5, parser.value(scale).toDouble());
    // In layout pixels, so it is scaled along with the pages: at ratio 2 the gap is 24 image
    // pixels.
    constexpr int kGap = 12;
    // Per document, in image pixels, and for the whole sheet.
    constexpr int kMaxPageHeight = 16000;
    constexpr qsizetype kMaxSheetHeight = 32000;
    QList<QImage> pages;
    for (const auto &[label, html] : documents) {
        HtmlView view;
        view.setFontFamily(parser.value(fontFamily));
        view.setFontSize(parser.value(fontSize).toInt());
        view.setElementStyles(elementStyles);
        view.setHtml(prefixText + html);
        // The width goes in before implicitHeight() is read, because the height of wrapped text
        // depends on it.
        view.setWidth(layoutWidth);
        // An image taller than the bound would take gigabytes; the document
        // is cut there, and the tool says so.
        const qreal height = view.implicitHeight();
        // Heights are in layout pixels, the bound in image pixels. At ratio 2 a 9000-pixel
        // document would need 18000, so the view is cut to 16000 / 2 = 8000.
        if (height * ratio > kMaxPageHeight)
            std::fprintf(stderr,
                         "suvarkin-render-html: %s is %g pixels tall; the image shows its first "
                         "%d\n",
                         qUtf8Printable(label), height * ratio, kMaxPageHeight);
        view.setHeight(std::min(height, kMaxPageHeight / ratio));
        std::printf("%s: implicitWidth %g implicitHeight %g contentWidth %g\n",
                    qUtf8Printable(label), view.implicitWidth(), view.implicitHeight(),
                    view.contentWidth());
        // At least one pixel high, because an empty document could otherwise give a null image,
        // which cannot be painted on. A 360 by 500 view at ratio 1.5 becomes 540 by 750.
        QImage page(QSize(layoutWidth, std::max(1, int(view.height()))) * ratio,
                    QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is created, so that the view paints in layout pixels and Qt
        // scales them to the image.
        page.setDevicePixelRatio(ratio);
        page.fill(Qt::white);
        QPainter painter(&page);
        view.paint(&painter);
        pages << page;
    }

    int total = 0;
    qsizetype shown = 0;
    for (const QImage &page : pages) {
        // Each page takes its height plus a gap, the last one too. The drawing loop below has to
        // advance by the same amount, or the pages would not match the height computed here.
        const int next = total + page.height() + int(kGap * ratio);
        // The first page is always taken. At ratio 1, two pages of 16000 give 16012 and then
        // 32024, so only the first is shown.
        if (next > kMaxSheetHeight && shown > 0) {
            std::fprintf(stderr,
                         "suvarkin-render-html: the image holds the first %lld of %lld "
                         "documents (at most %lld pixels tall)\n",
                         qlonglong(shown), qlonglong(pages.size()), qlonglong(kMaxSheetHeight));
            break;
        }
        total = next;
        ++shown;
    }
    pages.resize(shown);
    // With no documents total is 0, and a null image could be neither painted nor saved.
    QImage sheet(int(layoutWidth * ratio), std::max(1, total), QImage::Format_RGB32);
    sheet.fill(QColor(0xdd, 0xdd, 0xdd));
    QPainter painter(&sheet);
    int y = 0;
    for (QImage page : pages) {
        // Pages are placed pixel for pixel here; with the ratio left at 2 a page would be drawn at
        // half its size. The loop variable is a copy, so the list is unchanged.
        page.setDevicePixelRatio(1);
        painter.drawImage(0, y, page);
        y += page.height() + int(kGap * ratio);
    }
    // The painter has to let go of the sheet before it is saved.
    painter.end();
    // The output file is first touched here, so an earlier failure leaves an existing one as it
    // was. save() picks the format from the file name's suffix.
    if (!sheet.save(args.first()))
        return failWith(u"cannot write %1"_s.arg(args.first()));
    return 0;
}
