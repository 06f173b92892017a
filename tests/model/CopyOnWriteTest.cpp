#include "model/CopyOnWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct Value {
    std::string text = "default";
    int number = 1;
};

TEST(CopyOnWrite, ReadsTheDefaultUntilEditedAndCopiesNeverSeeEachOthersEdits)
{
    CCopyOnWrite<Value> a;
    EXPECT_EQ(a->text, "default");
    EXPECT_EQ(&*a, &*CCopyOnWrite<Value>());  // unset holders read one shared default

    a.Edit().text = "edited";
    CCopyOnWrite<Value> b = a;
    EXPECT_EQ(&*a, &*b);  // a copy shares the value until it is edited
    b.Edit().number = 2;
    EXPECT_NE(&*a, &*b);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->text, "edited");

    const Value& read = a;
    EXPECT_EQ(read.text, "edited");
    a.SetDefault();
    EXPECT_EQ(a->text, "default");
    EXPECT_EQ(b->text, "edited");

    a = Value{"assigned", 3};
    EXPECT_EQ(a->text, "assigned");
    EXPECT_EQ(b->number, 2);
}

// Counts the values alive, so that a test sees every value a holder made freed once its last
// holder goes, and none freed or made twice.
struct Counted {
    static int alive;
    int number = 0;
    Counted() { ++alive; }
    Counted(const Counted& other) : number(other.number) { ++alive; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(CopyOnWrite, CopiesMovesAndAssignmentsShareOneValueAndTheLastHolderFreesIt)
{
    const CCopyOnWrite<Counted> unset;
    ASSERT_EQ(unset->number, 0);  // the shared default is made here
    const int before = Counted::alive;
    {
        CCopyOnWrite<Counted> a;
        a.Edit().number = 5;
        Counted* own = &a.Edit();
        EXPECT_EQ(own, &*a) << "a value no copy shares is edited where it is";
        EXPECT_EQ(Counted::alive, before + 1);

        CCopyOnWrite<Counted> b;
        b = a;
        a = a;  // assigned itself: still shared, still there
        EXPECT_EQ(&*a, &*b);
        EXPECT_EQ(a->number, 5);
        EXPECT_EQ(Counted::alive, before + 1);

        a = *a;  // a value of its own, made from the value it shares
        EXPECT_NE(&*a, &*b);
        EXPECT_EQ(a->number, 5);
        EXPECT_EQ(Counted::alive, before + 2);

        CCopyOnWrite<Counted> c(std::move(b));
        EXPECT_EQ(b->number, 0) << "a holder moved from reads the default";
        EXPECT_EQ(Counted::alive, before + 2);
        CCopyOnWrite<Counted> d = c;
        d.Edit().number = 7;
        EXPECT_EQ(c->number, 5);
        EXPECT_EQ(Counted::alive, before + 3);
        c = std::move(d);
        EXPECT_EQ(c->number, 7);
        EXPECT_EQ(Counted::alive, before + 2) << "the value c held alone went with the move";
        c.SetDefault();
        EXPECT_EQ(Counted::alive, before + 1);
    }
    EXPECT_EQ(Counted::alive, before);
}

}  // namespace
