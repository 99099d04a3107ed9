#pragma once

#include <QString>
#include <QStringView>

namespace kestrin {

// A value as it was meant, read from the raw text of an XML answer: the five predefined
// entities (&amp; &lt; &gt; &quot; &apos;) and character references (&#233; &#xE9;) become
// the characters they stand for. Anything else that starts with "&" stays as it is.
QString UnescapeXml(QStringView raw);

} // namespace kestrin
