// The converter's controller: the trimmed conversion for the result field
// and for the clipboard.
#include "app/converter/converter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TstConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsAndCopies_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("sentence") << u"tat tvam asi"_s << u"तत् त्वम् असि"_s;
        // White space is cut at both ends of the whole text, line breaks included, while the
        // breaks inside stay, as the next rows show.
        QTest::newRow("surrounding white space") << u"\n\t deva \r\n"_s << u"देव"_s;
        QTest::newRow("inner line breaks") << u"rāmaḥ\ndeva"_s << u"रामः\nदेव"_s;
        QTest::newRow("empty lines inside") << u"deva\n\nrāma"_s << u"देव\n\nराम"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void convertsAndCopies()
    {
        QFETCH(QString, input);
        QFETCH(QString, result);
        Converter converter;
        QSignalSpy changed(&converter, &Converter::resultChanged);
        converter.convert(input);
        QCOMPARE(converter.result(), result);
        // An empty input leaves the result as empty as it was at the start, so no change is
        // signalled.
        QCOMPARE(changed.count(), result.isEmpty() ? 0 : 1);
        QStringList shown;
        const ParagraphModel *paragraphs = converter.paragraphs();
        for (int row = 0; row < paragraphs->rowCount(); ++row)
            shown.append(paragraphs->index(row).data(ParagraphModel::ParagraphRole).toString());
        // Joined by line breaks the paragraphs must give the result again, so an empty line inside
        // needs a row of its own: देव, an empty row, राम.
        QCOMPARE(shown.join(u'\n'), result);

        QGuiApplication::clipboard()->setText(u"before"_s);
        // The added letter makes this input differ from the one converted above, so a copy that
        // wrongly used or replaced the stored result would show.
        QCOMPARE(converter.copyToClipboard(input + u"a"_s), Converter::converted(input + u"a"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), Converter::converted(input + u"a"_s));
        QCOMPARE(converter.result(), result); // copying leaves the result field alone
        // This copies the stored result, not the input last copied; for the empty row it leaves
        // the clipboard empty.
        converter.copyResult();
        QCOMPARE(QGuiApplication::clipboard()->text(), result);
    }
};

QTEST_MAIN(TstConverter)
#include "tst_converter.moc"
