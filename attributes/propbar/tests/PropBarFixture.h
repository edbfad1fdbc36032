#pragma once
// A small property-bar definitions document with a case of every rule of the reader: items before a
// label, repeated kinds, figure-kind filters, line breaks around the hidden fill button, an empty and a
// bookmark label, defaults of the kinds and actions with and without their parts. The tests and the
// fuzzing seeds read it.

inline constexpr char kPropBarFixture[] = R"(<propbar>
  <controls>
    <item width="40"><id>line_width</id><textp>Width</textp><tip>Line width</tip></item>
    <item width="60"><id>fill_color_chooser</id><texti>Fill</texti></item>
    <item><id>text_static</id><textp>Label</textp></item>
  </controls>
  <class>
    <item><id>before_label</id></item>
    <label>kcrater</label>
    <item><id>line_width</id></item>
    <item width="0"><id>line_width</id></item>
    <item fs="text" prefix="3"><id>text_content</id></item>
    <item fs="!text"><id>line_pattern</id></item>
    <item><id>text_static</id><textp>First</textp></item>
    <item><id>text_static</id></item>
    <item width="-40" priority="2" flag="12px" maxlength="abc"><id>fill_color_chooser</id></item>
    <item><id>newline</id></item>
    <item><id>flip_ringnext</id><textp>Own</textp><textp>Translated</textp></item>
  </class>
  <class><label>multiple</label><item width="0"><id>line_width</id></item></class>
  <class><label>generic</label><item><id>line_pattern</id></item></class>
  <class><label>breaks</label><item><id>newline</id></item><item><id>newline</id></item></class>
  <class>
    <label>hidden_fill</label>
    <item><id>newline</id></item><item><id>fill_color_chooser</id></item><item><id>newline</id></item>
    <item><id>text_bold</id></item>
  </class>
  <class><label></label><item><id>line_width</id></item></class>
  <class><label>_mark_</label><item><id>line_width</id></item></class>
  <actions>
    <item><id>dim1</id><descrip>Length</descrip></item>
    <item><id>dim2</id></item>
    <item><descrip>No id</descrip></item>
    <item><id>dim3</id><descrip>Angle</descrip></item>
  </actions>
</propbar>)";
