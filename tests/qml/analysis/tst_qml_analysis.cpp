// Qt Quick tests of the grammar analysis screens, offscreen in the Material
// style, on small databases built with the asset builder's code.
#include "qml_test_setup.h"

#include <QtQuickTest>

class Setup : public QmlTestSetup
{
public:
    Setup() : QmlTestSetup({.data = Data::Analysis, .materialStyle = true}) {}
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_analysis, Setup)
