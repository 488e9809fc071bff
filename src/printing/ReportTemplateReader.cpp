/*
 * Builds a ReportTemplate from XML parsed with pugixml. `read` checks the parse and the `report`
 * root. `readReport` takes the page size and margins, falling back to A4 defaults, then walks
 * parameters, groups and sections in document order. `readSection` builds each band and
 * `readObject` each object, recursing into `readReport` for subreports. Any unknown element,
 * unknown enum value or missing required part throws ReportError through `fail`, so no partly read
 * template is returned.
 */
#include "printing/ReportTemplateReader.h"

#include "printing/ReportError.h"
#include "printing/ReportTemplate.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>

namespace {

QString text(const pugi::xml_attribute &attribute)
{
    // A missing attribute reads as an empty string.
    return QString::fromUtf8(attribute.value());
}

[[noreturn]] void fail(const QString &what)
{
    throw ReportError(QStringLiteral("La plantilla de informe no es válida: %1").arg(what));
}

template <typename Enum>
Enum lookup(const std::map<std::string, Enum> &names, const pugi::xml_attribute &attribute, Enum fallback)
{
    // Only an absent attribute takes the fallback; a present but unknown value throws, so align=""
    // and align="justify" both fail.
    if (attribute.empty())
        return fallback;
    const auto found = names.find(attribute.value());
    if (found == names.end())
        fail(QStringLiteral("«%1» no es un valor de «%2».").arg(text(attribute), QString::fromUtf8(attribute.name())));
    return found->second;
}

const std::map<std::string, SectionKind> sectionKinds{
    {"reportHeader", SectionKind::ReportHeader}, {"pageHeader", SectionKind::PageHeader},
    {"groupHeader", SectionKind::GroupHeader},   {"detail", SectionKind::Detail},
    {"groupFooter", SectionKind::GroupFooter},   {"reportFooter", SectionKind::ReportFooter},
    {"pageFooter", SectionKind::PageFooter}};

const std::map<std::string, ReportObjectKind> objectKinds{
    {"text", ReportObjectKind::Text},   {"field", ReportObjectKind::Field},     {"formula", ReportObjectKind::Formula},
    {"summary", ReportObjectKind::Summary}, {"line", ReportObjectKind::Line}, {"box", ReportObjectKind::Box},
    {"picture", ReportObjectKind::Picture}, {"subreport", ReportObjectKind::Subreport}};

const std::map<std::string, ReportAlignment> alignments{
    {"left", ReportAlignment::Left}, {"center", ReportAlignment::Center}, {"right", ReportAlignment::Right}};

const std::map<std::string, SummaryOperation> operations{
    {"sum", SummaryOperation::Sum}, {"count", SummaryOperation::Count}, {"min", SummaryOperation::Min},
    {"max", SummaryOperation::Max}, {"average", SummaryOperation::Average}};

ReportTemplate readReport(const pugi::xml_node &node);

ReportObject readObject(const pugi::xml_node &node)
{
    // The element's own tag picks the kind, so <text> or <subreport> becomes an object while any
    // other tag fails.
    const auto kind = objectKinds.find(node.name());
    if (kind == objectKinds.end())
        fail(QStringLiteral("no conozco el objeto «%1».").arg(QString::fromUtf8(node.name())));

    ReportObject object;
    object.kind = kind->second;
    object.name = text(node.attribute("name"));
    // Missing coordinates read as 0, so a box with no width attribute is zero wide.
    object.geometry = QRect(node.attribute("x").as_int(), node.attribute("y").as_int(),
                            node.attribute("width").as_int(), node.attribute("height").as_int());
    object.field = text(node.attribute("field"));
    object.group = text(node.attribute("group"));
    // An absent decimals attribute reads as -1, which keeps it apart from any count the template
    // gives.
    object.decimals = node.attribute("decimals").as_int(-1);
    object.alignment = lookup(alignments, node.attribute("align"), ReportAlignment::Left);
    object.operation = lookup(operations, node.attribute("operation"), SummaryOperation::Sum);
    // Pen, font family and size keep ReportObject's defaults when absent, whereas the flags read
    // here fall to false.
    object.penWidth = node.attribute("pen").as_int(object.penWidth);
    object.suppressed = node.attribute("suppressed").as_bool();
    object.canGrow = node.attribute("canGrow").as_bool();
    if (const auto family = node.attribute("font"); !family.empty())
        object.font.family = text(family);
    object.font.pointSize = node.attribute("size").as_int(object.font.pointSize);
    object.font.bold = node.attribute("bold").as_bool();
    object.font.italic = node.attribute("italic").as_bool();

    switch (object.kind) {
    case ReportObjectKind::Picture:
        // A picture keeps its file name in `text`.
        object.text = text(node.attribute("file"));
        break;
    case ReportObjectKind::Subreport:
        if (!node.child("report"))
            fail(QStringLiteral("el subinforme «%1» no tiene informe.").arg(object.name));
        // The nested template is read with the same rules and errors as the outer one. Each link
        // stores its `field` and `master` attributes, in that order.
        object.subreport = std::make_shared<ReportTemplate>(readReport(node.child("report")));
        for (const pugi::xml_node link : node.children("link"))
            object.links.append({text(link.attribute("field")), text(link.attribute("master"))});
        break;
    default:
        // Other kinds take the element's text content, which is empty when it has none; lines and
        // boxes read it too.
        object.text = QString::fromUtf8(node.text().get());
    }
    // This check runs after the switch so it covers fields and summaries alike; formulas need no
    // field.
    if ((object.kind == ReportObjectKind::Field || object.kind == ReportObjectKind::Summary) && object.field.isEmpty())
        fail(QStringLiteral("el objeto «%1» no dice su campo.").arg(object.name));
    return object;
}

ReportSection readSection(const pugi::xml_node &node, const ReportTemplate &report)
{
    // A section with no kind is a detail band.
    const SectionKind kind = lookup(sectionKinds, node.attribute("kind"), SectionKind::Detail);
    ReportSection section(kind, text(node.attribute("name")), node.attribute("height").as_int(),
                          text(node.attribute("group")));
    if (kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter) {
        const auto &groups = report.groups();
        // Group names are compared case-sensitively and only against groups already read, so a
        // <group> must come before any section that names it.
        if (std::none_of(groups.begin(), groups.end(), [&](const auto &group) { return group.name == section.group(); }))
            fail(QStringLiteral("la sección «%1» es de un grupo que no existe.").arg(section.name()));
    }
    section.setNewPageBefore(node.attribute("newPageBefore").as_bool());
    section.setSuppressed(node.attribute("suppressed").as_bool());
    // Comments and whitespace are skipped; every element child must be a known object.
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            section.addObject(readObject(child));
    return section;
}

ReportTemplate readReport(const pugi::xml_node &node)
{
    ReportTemplate report;
    report.setName(text(node.attribute("name")));
    // A fresh template's A4 size and margins fill in each missing attribute, so giving only
    // width="16838" yields 16838×16838.
    const QSize a4 = report.pageSize();
    report.setPageSize(QSize(node.attribute("width").as_int(a4.width()), node.attribute("height").as_int(a4.height())));
    const QMargins margins = report.margins();
    report.setMargins(QMargins(node.attribute("marginLeft").as_int(margins.left()), node.attribute("marginTop").as_int(margins.top()),
                               node.attribute("marginRight").as_int(margins.right()),
                               node.attribute("marginBottom").as_int(margins.bottom())));
    for (const pugi::xml_node child : node.children()) {
        const std::string name = child.name();
        if (child.type() != pugi::node_element)
            continue;
        // Parameters are declared by name only; their values stay empty until callers set them.
        if (name == "parameter")
            report.addParameter(text(child.attribute("name")));
        else if (name == "group")
            report.addGroup(text(child.attribute("name")), text(child.attribute("field")));
        else if (name == "section")
            report.addSection(readSection(child, report));
        else
            fail(QStringLiteral("no conozco el elemento «%1».").arg(QString::fromUtf8(child.name())));
    }
    return report;
}

}

ReportTemplate ReportTemplateReader::read(const QByteArray &xml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.constData(), size_t(xml.size()));
    // The message carries pugixml's description and the byte offset of the error.
    if (!parsed)
        fail(QStringLiteral("%1 (posición %2).").arg(QString::fromUtf8(parsed.description())).arg(parsed.offset));
    // Only a root element named report is read.
    const pugi::xml_node root = document.child("report");
    if (!root)
        fail(QStringLiteral("falta el elemento «report»."));
    return readReport(root);
}
