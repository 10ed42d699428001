pluginManagement {
    includeBuild("build-logic")
}
rootProject.name = "Catalog"
include(":app", ":core:data")
