#include "definitions/test_definition.h"

namespace qm {

Metric_Bounds Metric_Range(Metric metric) {
    switch (metric) {
        case Metric::Standard:
            return {40, 160};
        case Metric::Scaled:
            return {1, 19};
        case Metric::T:
            return {10, 120};
        case Metric::Percentile:
            return {1, 99};
        case Metric::V_Scale:
            return {1, 24};
    }
    return {0, 0};
}

Metric_Scale Scale_Of(Metric metric) {
    switch (metric) {
        case Metric::Standard:
            return {100, 15};
        case Metric::Scaled:
            return {10, 3};
        case Metric::T:
            return {50, 10};
        case Metric::Percentile:
            return {0, 0};
        case Metric::V_Scale:
            return {15, 3};
    }
    return {0, 0};
}

const char* Metric_Name(Metric metric) {
    switch (metric) {
        case Metric::Standard:
            return "standard";
        case Metric::Scaled:
            return "scaled";
        case Metric::T:
            return "T";
        case Metric::Percentile:
            return "percentile";
        case Metric::V_Scale:
            return "v-scale";
    }
    return "";
}

const char* Test_Kind_Name(Test_Kind kind) {
    switch (kind) {
        case Test_Kind::Intelligence:
            return "intelligence";
        case Test_Kind::Achievement:
            return "achievement";
        case Test_Kind::Behaviour:
            return "behaviour";
        case Test_Kind::Motor:
            return "motor";
    }
    return "";
}

std::vector<const Defined_Score*> Test_Definition::Scores() const {
    std::vector<const Defined_Score*> all;
    for (const Score_Group& g : groups)
        for (const Defined_Score& s : g.scores) all.push_back(&s);
    return all;
}

const Defined_Score* Test_Definition::Score_Named(const std::string& key) const {
    for (const Score_Group& g : groups)
        for (const Defined_Score& s : g.scores)
            if (s.key == key) return &s;
    return nullptr;
}

const Score_Group* Test_Definition::Group_Of(const std::string& key) const {
    for (const Score_Group& g : groups)
        for (const Defined_Score& s : g.scores)
            if (s.key == key) return &g;
    return nullptr;
}

std::string Age_Range_Text(const Test_Definition& d) {
    const auto age = [](int months) {
        return std::to_string(months / 12) + "-" + std::to_string(months % 12);
    };
    return age(d.youngest) + " to " + age(d.oldest);
}

}  // namespace qm
