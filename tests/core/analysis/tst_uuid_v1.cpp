// Version-1 UUIDs: the text layout, version and variant, and distinct,
// time-ordered ids from a burst.
#include "analysis/uuid_v1.h"

#include <QDateTime>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUuidV1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rfcExample()
    {
        // The version-1 example of RFC 9562, appendix A.1.
        const QString uuid =
            UuidV1Generator::format(0x1EC9414C232AB00ULL, 0x33C8, 0x9F6BDECED846ULL);
        QCOMPARE(uuid, u"c232ab00-9414-11ec-b3c8-9f6bdeced846"_s);

        const auto fields = parseUuidV1(uuid);
        QVERIFY(fields.has_value());
        QCOMPARE(fields->timestamp, 0x1EC9414C232AB00ULL);
        QCOMPARE(fields->clockSequence, quint16(0x33C8));
        QCOMPARE(fields->node, 0x9F6BDECED846ULL);
        QVERIFY(parseUuidV1(uuid.toUpper()).has_value());
    }

    void notVersionOne_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::newRow("version 4") << u"c232ab00-9414-41ec-b3c8-9f6bdeced846"_s;
        QTest::newRow("NCS variant") << u"c232ab00-9414-11ec-33c8-9f6bdeced846"_s;
        QTest::newRow("Microsoft variant") << u"c232ab00-9414-11ec-c3c8-9f6bdeced846"_s;
        QTest::newRow("braces") << u"{c232ab00-9414-11ec-b3c8-9f6bdeced846}"_s;
        QTest::newRow("no dashes") << u"c232ab00941411ecb3c89f6bdeced846"_s;
        QTest::newRow("not hex") << u"c232ab00-9414-11ec-b3c8-9f6bdeced84g"_s;
    }
    void notVersionOne()
    {
        QFETCH(QString, uuid);
        QVERIFY(!parseUuidV1(uuid).has_value());
    }

    void stalledOrBackwardClockStillAdvances()
    {
        // The clock reads 1000, 1000, 999, 5000: the ids must still be
        // distinct and in order, and follow the clock again once it moves on.
        QList<quint64> readings = {1000, 1000, 999, 5000};
        UuidV1Generator generator([&readings] { return readings.takeFirst(); }, 7,
                                  0x010000000001ULL);
        QList<quint64> stamps;
        for (int i = 0; i < 4; ++i)
            stamps.append(parseUuidV1(generator.next())->timestamp);
        QCOMPARE(stamps, (QList<quint64>{1000, 1001, 1002, 5000}));
    }

    void burstIsDistinctAndOrdered()
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QSet<QString> seen;
        std::optional<UuidV1Fields> previous;
        for (int i = 0; i < 10000; ++i) {
            const QString uuid = createUuidV1();
            QCOMPARE(uuid.size(), 36);
            QCOMPARE(uuid, uuid.toLower());
            const auto fields = parseUuidV1(uuid); // version 1, RFC variant
            QVERIFY2(fields.has_value(), qPrintable(uuid));
            QVERIFY2(fields->node & 0x010000000000ULL, "random node ids carry the multicast bit");
            if (previous) {
                QVERIFY(fields->timestamp > previous->timestamp);
                QCOMPARE(fields->node, previous->node);
                QCOMPARE(fields->clockSequence, previous->clockSequence);
            }
            previous = fields;
            seen.insert(uuid);
        }
        QCOMPARE(seen.size(), 10000);

        // The timestamp counts 100 ns from 1582-10-15: the burst's last id
        // lies at the wall-clock time of the burst.
        const qint64 unixMs = qint64(previous->timestamp - 0x01B21DD213814000ULL) / 10000;
        QVERIFY(unixMs >= before - 1000);
        QVERIFY(unixMs <= QDateTime::currentMSecsSinceEpoch() + 1000);
    }
};

QTEST_GUILESS_MAIN(TestUuidV1)
#include "tst_uuid_v1.moc"
