// Qt Quick Test runner for the home screens: the lookup fixtures as the data
// layer, fonts registered as at start.
#include "qml_test_setup.h"

#include <QtQuickTest>

class Setup : public QmlTestSetup
{
public:
    Setup() : QmlTestSetup({.data = Data::Lookup}) {}
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_lookup, Setup)
