// Test support: a strict reader of the XML the document writers make.  It
// refuses what is not well-formed (unclosed or crossed elements, a bare "<"
// or "&", an unknown entity, an unquoted or repeated attribute, text
// outside the root) and gives the element tree with the entities read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

struct Xml_Node {
    std::string name;  // empty for a text node
    std::map<std::string, std::string> attributes;
    // Child elements and text nodes stand together in document order, so mixed content keeps its
    // sequence.
    std::vector<Xml_Node> children;
    std::string text;  // a text node's characters

    // The pointer leads into this node's map and lasts only as long as the entry does; null means
    // the attribute is absent.
    const std::string* Attribute(const std::string& key) const {
        const auto it = attributes.find(key);
        return it == attributes.end() ? nullptr : &it->second;
    }
    // Every element of the name below this one, in document order.
    void Find_All(std::string_view wanted, std::vector<const Xml_Node*>& found) const {
        // Each match is added before its own descendants are searched, which gives document order.
        // Results are appended to what found already holds.
        for (const Xml_Node& child : children) {
            if (child.name == wanted) found.push_back(&child);
            child.Find_All(wanted, found);
        }
    }
};

// A recursive descent reader: Document reads the root through Element, which calls itself for each
// child. The methods share the position at_, and one that returns false has set error_, so callers
// just pass the false on.
class Xml_Reader {
  public:
    // The root element, or nothing with the reason in error.
    static std::optional<Xml_Node> Parse(std::string_view xml, std::string& error) {
        Xml_Reader r(xml);
        Xml_Node root;
        if (!r.Document(root)) {
            // The position is where reading stopped, counted from 0: "<a>&x;</a>" gives "unknown
            // entity x at byte 3".
            error = r.error_ + " at byte " + std::to_string(r.at_);
            return std::nullopt;
        }
        return root;
    }

  private:
    explicit Xml_Reader(std::string_view xml) : s_(xml) {}

    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    bool Starts(std::string_view t) const { return s_.substr(at_).starts_with(t); }
    void Skip_Space() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
            ++at_;
    }
    static bool Name_Char(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ':' || c == '_' || c == '-' || c == '.';
    }
    bool Name(std::string& out) {
        const size_t start = at_;
        while (at_ < s_.size() && Name_Char(s_[at_])) ++at_;
        if (at_ == start) return Fail("name expected");
        out = std::string(s_.substr(start, at_ - start));
        return true;
    }
    // Characters up to stop, with the entities read.
    bool Characters(char stop, std::string& out) {
        // Stops in front of the stop character without taking it, and also returns true at the end
        // of the input, so callers must test for the end themselves.
        while (at_ < s_.size() && s_[at_] != stop) {
            const char c = s_[at_];
            // Reached only inside attribute values, since for element text "<" is the stop
            // character.
            if (c == '<') return Fail("bare <");
            // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 text
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
                return Fail("control character");
            if (c != '&') {
                out.push_back(c);
                ++at_;
                continue;
            }
            const size_t semi = s_.find(';', at_);
            if (semi == std::string_view::npos) return Fail("unended entity");
            // For "&amp;" at position 0 the semicolon is at 4, so this takes 3 characters from
            // position 1. Numeric references are not in the table and are refused.
            const std::string_view entity = s_.substr(at_ + 1, semi - at_ - 1);
            static const std::map<std::string_view, char> named = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (const auto it = named.find(entity); it != named.end())
                out.push_back(it->second);
            else
                return Fail("unknown entity " + std::string(entity));
            at_ = semi + 1;
        }
        return true;
    }
    bool Document(Xml_Node& root) {
        if (Starts("<?xml")) {
            // The declaration is skipped without a look at its contents.
            const size_t end = s_.find("?>");
            if (end == std::string_view::npos) return Fail("unended declaration");
            at_ = end + 2;
        }
        Skip_Space();
        if (!Starts("<")) return Fail("root expected");
        if (!Element(root)) return false;
        Skip_Space();
        if (at_ != s_.size()) return Fail("text after the root");
        return true;
    }
    // Must be called with at_ on the "<"; on success at_ is just past the element's end.
    bool Element(Xml_Node& node) {
        ++at_;  // <
        if (!Name(node.name)) return false;
        for (;;) {
            Skip_Space();
            if (Starts("/>")) {
                at_ += 2;
                return true;
            }
            if (Starts(">")) {
                ++at_;
                break;
            }
            std::string key, value;
            if (!Name(key)) return false;
            Skip_Space();
            if (!Starts("=")) return Fail("= expected");
            ++at_;
            Skip_Space();
            if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\''))
                return Fail("quoted value expected");
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const char quote = s_[at_++];
            if (!Characters(quote, value)) return false;
            if (at_ >= s_.size()) return Fail("unended value");
            ++at_;
            // emplace leaves an existing key alone and reports it, which is how a repeated
            // attribute is found.
            if (!node.attributes.emplace(key, value).second) return Fail("repeated " + key);
        }
        for (;;) {
            if (at_ >= s_.size()) return Fail("unclosed " + node.name);
            // Must be tested before the plain "<", or a closing tag would be read as a new child.
            if (Starts("</")) {
                at_ += 2;
                std::string closing;
                if (!Name(closing)) return false;
                // For "<a><b></a>" the error is "a closes b".
                if (closing != node.name) return Fail(closing + " closes " + node.name);
                Skip_Space();
                if (!Starts(">")) return Fail("> expected");
                ++at_;
                return true;
            }
            if (Starts("<")) {
                // The child is read in place. The reference stays good because the recursive call
                // adds only to the child's own list. A comment fails here, as "!" cannot begin a
                // name.
                node.children.emplace_back();
                if (!Element(node.children.back())) return false;
                continue;
            }
            // Never empty, since the end and "<" are ruled out above. White space between elements
            // is kept as a text node too.
            Xml_Node text;
            if (!Characters('<', text.text)) return false;
            node.children.push_back(std::move(text));
        }
    }

    // Only borrowed during Parse; the tree holds its own copies of names and text.
    std::string_view s_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace qm::test
