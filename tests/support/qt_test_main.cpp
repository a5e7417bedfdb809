// main() for the test programs that open windows: a QApplication set up as the program sets it
// up, on Qt's offscreen platform unless another one is named.
#include "windows/application.hpp"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    tintora::windows::prepare_application();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
