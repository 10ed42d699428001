android {
    compileSdk = rootProject.extra["wearSdk"] as Int
    buildToolsVersion = (rootProject.extra["buildToolsVersion"] as String)
}
