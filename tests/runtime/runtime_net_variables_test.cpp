/*
 * Checks that URLVariables writes its pairs in insertion order as percent-encoded text, and that
 * decode reads such text back or refuses it whole.
 */
#include <gtest/gtest.h>

#include "runtime/net/URLVariables.h"

using namespace rt;

TEST(RuntimeNetVariablesTest, EncodesNamesAndValuesInOrder) {
    URLVariables v{{"res_stat", "ok"}, {"key", "a b+c&d=e/~"}, {"名前", "値"}};
    v.set("res_stat", "ng");  // keeps its place
    // A space is written as %20 and not as +, and names are encoded by their UTF-8 bytes just as
    // values are.
    EXPECT_EQ(v.toString(), "res_stat=ng&key=a%20b%2Bc%26d%3De%2F~&%E5%90%8D%E5%89%8D=%E5%80%A4");
    auto back = URLVariables::decode(v.toString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values(), v.values());
}

TEST(RuntimeNetVariablesTest, DecodesAnswersAndRefusesMalformedText) {
    auto a = URLVariables::decode(
        "res_stat=ok&savekey=AbCd1234&rand_id=x+y&empty=&jsonStr=QUJD%2B%2F%3D");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get("res_stat"), "ok");
    // A bare + decodes to a space, so a literal plus has to arrive as %2B, as in jsonStr.
    EXPECT_EQ(a->get("rand_id"), "x y");
    EXPECT_TRUE(a->has("empty"));
    EXPECT_EQ(a->get("empty"), "");
    EXPECT_EQ(a->get("jsonStr"), "QUJD+/=");
    // A missing name also reads as empty text; only has() tells the two apart.
    EXPECT_EQ(a->get("missing"), "");
    EXPECT_TRUE(URLVariables::decode("")->empty());
    EXPECT_EQ(URLVariables::decode("a=1&a=2")->get("a"), "2");

    for (const char* bad : {"a", "=1", "a=1&", "&a=1", "a=1&&b=2", "a=%G1", "a=%2", "a=%", "%zz=1",
                            "<html>error</html>"})
        EXPECT_FALSE(URLVariables::decode(bad)) << bad;
}
