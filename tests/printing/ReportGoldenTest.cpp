#include "platform/types/Currency.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTemplate.h"
#include "printing/RowDataSource.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

// Every folder under tests/data/reports is a case: template.xml, data.json and expected.txt, the
// page display list the report must render to. data.json holds
//   {"printDate": "yyyy-MM-dd", "rows": [...], "parameters": {"name": value},
//    "positional": [value for parameter 1, ...], "subreports": {"name": [...rows]},
//    "template": "resources/Rpt/File.xml", "types": {"field": "date" or "money"}}
// "template" names one of the program's own templates instead of the folder's template.xml;
// "types" reads a field's values as dates or amounts wherever it appears.
// Set ZELVORIN_WRITE_GOLDEN=1 to write expected.txt from the current output, then read the diff.
namespace {

const QString casesDir = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/reports");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "No puedo leer " << path.toStdString();
    return file.readAll();
}

std::shared_ptr<RowDataSource> rows(const QJsonValue &value, const QJsonObject &types)
{
    const RowDataSource read = RowDataSource::fromJson(QJsonDocument(value.toArray()).toJson());
    auto typed = std::make_shared<RowDataSource>(read.fields());
    for (int row = 0; row < read.rowCount(); ++row) {
        QVariantList values;
        for (const QString &field : read.fields()) {
            const QVariant cell = read.value(row, field);
            const QString type = types.value(field).toString();
            if (cell.isNull() || type.isEmpty())
                values.append(cell);
            else if (type == QLatin1String("date"))
                values.append(QDate::fromString(cell.toString(), Qt::ISODate));
            else
                values.append(QVariant::fromValue(Currency::fromVariant(cell)));
        }
        typed->addRow(std::move(values));
    }
    return typed;
}

std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(casesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class ReportGoldenTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ReportGoldenTest, RendersTheExpectedPages)
{
    const QString dir = casesDir + QLatin1Char('/') + QString::fromStdString(GetParam());
    const QJsonObject data = QJsonDocument::fromJson(readFile(dir + QStringLiteral("/data.json"))).object();
    const QString own = data.value(QStringLiteral("template")).toString();
    ReportTemplate report = ReportTemplate::fromFile(own.isEmpty() ? dir + QStringLiteral("/template.xml")
                                                                   : QStringLiteral(ZELVORIN_SOURCE_DIR "/") + own);
    const QJsonObject types = data.value(QStringLiteral("types")).toObject();
    report.setData(rows(data.value(QStringLiteral("rows")), types));
    const QJsonObject named = data.value(QStringLiteral("parameters")).toObject();
    for (auto parameter = named.begin(); parameter != named.end(); ++parameter)
        report.setParameter(parameter.key(), parameter.value().toVariant());
    const QJsonArray positional = data.value(QStringLiteral("positional")).toArray();
    for (int position = 1; position <= positional.size(); ++position)
        if (!positional[position - 1].isNull())
            report.setParameter(position, positional[position - 1].toVariant());
    const QJsonObject subreports = data.value(QStringLiteral("subreports")).toObject();
    for (auto subreport = subreports.begin(); subreport != subreports.end(); ++subreport)
        report.subreport(subreport.key()).setData(rows(subreport.value(), types));

    const QDate printDate = QDate::fromString(data.value(QStringLiteral("printDate")).toString(), Qt::ISODate);
    const QString actual = ReportRenderer(printDate).render(report).dump();

    const QString expectedPath = dir + QStringLiteral("/expected.txt");
    if (qEnvironmentVariableIsSet("ZELVORIN_WRITE_GOLDEN")) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    EXPECT_EQ(QString::fromUtf8(readFile(expectedPath)), actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportGoldenTest, ::testing::ValuesIn(caseNames()),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}
