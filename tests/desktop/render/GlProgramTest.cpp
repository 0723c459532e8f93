/*
 * Checks how shader text is fitted to a GLSL dialect: the result opens with the version line of
 * the context, and for ES the default precisions follow it. A table pins the exact output for
 * small sources, and the renderer's own shaders then go through both dialects to see that no
 * second version line is left.
 */
#include <gtest/gtest.h>

#include "desktop/render/GlProgram.h"
#include "desktop/render/Shaders.h"

namespace {

using desktop::GlslDialect;

TEST(ShaderSource, TheContextsVersionLineReplacesTheSourcesOwn) {
  struct Case {
    const char* source;
    GlslDialect dialect;
    const char* expected;
  };
  const Case cases[] = {
      {"#version 330 core\nvoid main() {}\n", GlslDialect::Core330, "#version 330 core\nvoid main() {}\n"},
      {"#version 330 core\nvoid main() {}\n", GlslDialect::Es300,
       "#version 300 es\nprecision highp float;\nprecision highp int;\nvoid main() {}\n"},
      // A source without a version line gets one; a lone version line leaves only the preamble.
      {"void main() {}\n", GlslDialect::Es300,
       "#version 300 es\nprecision highp float;\nprecision highp int;\nvoid main() {}\n"},
      {"#version 330 core", GlslDialect::Core330, "#version 330 core\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::shaderSourceFor(c.source, c.dialect), c.expected) << c.source;
  }
}

TEST(ShaderSource, EveryShaderOfTheRendererHasOneVersionLineInEitherDialect) {
  namespace s = desktop::shaders;
  for (const char* source :
       {s::kMeshVertex, s::kMeshFragmentSuns, s::kMeshFragmentSunsOnGround, s::kMeshFragmentLamps,
        s::kMeshFragmentBakedGround, s::kGroundVertex, s::kGroundFragment, s::kQuadVertex, s::kQuadFragment}) {
    for (const GlslDialect dialect : {GlslDialect::Core330, GlslDialect::Es300}) {
      const std::string text = desktop::shaderSourceFor(source, dialect);
      // GLSL wants the version directive ahead of other code, hence position 0; the search from 1
      // steps over that one and would find a leftover.
      EXPECT_EQ(text.find("#version"), 0u);
      EXPECT_EQ(text.find("#version", 1), std::string::npos) << text;
    }
  }
}

}  // namespace
