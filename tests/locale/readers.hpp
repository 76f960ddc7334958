#pragma once
// Running the engine of a scratch installation on a job, and reading what
// it and the plot driver wrote with independent readers: the texts of a DXF
// drawing as ezdxf and a CAD program read them, the text of a PostScript
// page as ghostscript reads it.

#include <string>

#include "platform/tests/run_program.hpp"
#include "tests/e2e/installation.hpp"

namespace e2e {

// The engine run on a job through Kurvomnu's command line, its listing and
// status file named after `name` in the user work folder; the exit code.
inline int run_engine(const Installation& i, const std::string& job, const std::string& name) {
  const testing_support::CapturedRun run =
      i.kurvomnu({"-I" + job, "-O" + i.data("WORK/" + name + ".out"), "-X" + i.data("WORK/" + name + ".end")});
  return run.exit_code;
}

// The TEXT entities of a DXF file as ezdxf gives them back (its recovery,
// which reads "\U+XXXX" as the character) and as a CAD program shows them
// (the control codes "%%p", "%%d", "%%c", "%%%" and "%%nnn" as their
// characters, the line marks "%%o", "%%u", "%%k" as nothing), one a line;
// "ezdxf failed" when it cannot read the file.
inline std::string dxf_texts(const Installation& i, const std::string& dxf) {
  i.dir.write("texts.py",
              "import re, sys\n"
              "from ezdxf import recover\n"
              "CODES = {'%': '%', 'p': '\\u00b1', 'd': '\\u00b0', 'c': '\\u00d8', 'o': '', 'u': '', 'k': ''}\n"
              "def code(m):\n"
              "    c = m.group(1)\n"
              "    return chr(int(c)) if c.isdigit() else CODES.get(c.lower(), c)\n"
              "doc, auditor = recover.readfile(sys.argv[1])\n"
              "for e in doc.modelspace():\n"
              "    if e.dxftype() == 'TEXT':\n"
              "        shown = re.sub(r'%%(\\d{3}|.)', code, e.dxf.text)\n"
              "        sys.stdout.buffer.write(shown.encode('utf-8') + b'\\n')\n");
  const std::string out = i.out("texts.txt");
  if (testing_support::run_program({"/usr/bin/python3", i.dir.file("texts.py"), dxf}, out) != 0) return "ezdxf failed";
  return TempDir::read_file(out);
}

// The text of a PostScript file as ghostscript's text extraction reads it
// (UTF-8, one line of the page a line); "ghostscript failed" when it cannot.
inline std::string postscript_text(const Installation& i, const std::string& ps) {
  const std::string out = i.out("txtwrite.txt");
  if (testing_support::run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                                    "-sOutputFile=" + out, ps},
                                   i.out("txtwrite.out"), i.out("txtwrite.err")) != 0)
    return "ghostscript failed: " + TempDir::read_file(i.out("txtwrite.err"));
  return TempDir::read_file(out);
}

}  // namespace e2e
