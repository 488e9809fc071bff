#include "printing/CasoInforme.h"
#include "printing/ReportRenderer.h"
#include "support/QtPrinters.h"

#include <QDir>

#include <gtest/gtest.h>

// Every folder under tests/data/reports is a case (see CasoInforme): its template, data.json and
// expected.txt, the page display list the report must render to.
// Set ZELVORIN_WRITE_GOLDEN=1 to write expected.txt from the current output, then read the diff.
namespace {

std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(CasoInforme::carpeta({})).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class ReportGoldenTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ReportGoldenTest, RendersTheExpectedPages)
{
    const QString name = QString::fromStdString(GetParam());
    const CasoInforme report(name);
    const QString actual = ReportRenderer(report.fechaImpresion).render(report.plantilla).dump();

    const QString expectedPath = CasoInforme::carpeta(name) + QStringLiteral("/expected.txt");
    if (qEnvironmentVariableIsSet("ZELVORIN_WRITE_GOLDEN")) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    EXPECT_EQ(QString::fromUtf8(CasoInforme::leer(expectedPath)), actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportGoldenTest, ::testing::ValuesIn(caseNames()),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}
